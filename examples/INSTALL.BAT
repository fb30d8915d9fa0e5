@ECHO OFF
:: INSTALL.BAT: choose the parts to install with check boxes.
:: The menu writes I1 to I4 into the environment: T when ticked, F when not.
PICK_BAT I %0 X1-2
REM Install WordPro
REM Program files
REM Spelling dictionary
REM Examples
REM Tutorial
IF "%I1%"=="T" ECHO Installing the program files...
IF "%I2%"=="T" ECHO Installing the spelling dictionary...
IF "%I3%"=="T" ECHO Installing the examples...
IF "%I4%"=="T" ECHO Installing the tutorial...
IF "%I1%"=="F" ECHO Without the program files WordPro will not run.
:: The variables are no longer needed: clear mode removes I1 to I4.
PICK_BAT !I
