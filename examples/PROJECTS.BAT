@ECHO OFF
:: PROJECTS.BAT: a menu whose lines come from environment variables.
:: Set P1 to P3 here or in AUTOEXEC.BAT; %P1% in a menu line shows its value.
SET P1=Letters
SET P2=Accounts
SET P3=Newsletter
PICK_BAT A %0
REM Open a project
REM %P1%
REM %P2%
REM %P3%
REM Quit
IF ERRORLEVEL 4 GOTO END
IF ERRORLEVEL 3 GOTO P3
IF ERRORLEVEL 2 GOTO P2
ECHO Working on %P1%.
GOTO END
:P2
ECHO Working on %P2%.
GOTO END
:P3
ECHO Working on %P3%.
:END
SET P1=
SET P2=
SET P3=
