@ECHO OFF
PICK_BAT R %0
REM A batch file named RUN.BAT
REM Yes
REM No
IF ERRORLEVEL 2 ECHO No was chosen.
