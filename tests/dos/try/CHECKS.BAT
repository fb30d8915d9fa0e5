@ECHO OFF
PICK_BAT U %0 X T2 VU
REM Own copy
REM One
REM Two
PICK_BAT V %0 X T2
REM The shell's
REM Three
REM Four
IF "%V1%"=="F" ECHO V1 was unticked.
