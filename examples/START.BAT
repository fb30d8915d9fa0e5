@ECHO OFF
:: START.BAT: a start menu with two sub-menus, all in this one file.
:: Every menu has an identifier of its own (A, B, C) below its call line.
:MAIN
CLS
PICK_BAT A %0
REM Start menu
REM Programs
REM Disk tools
REM Quit
IF ERRORLEVEL 3 GOTO END
IF ERRORLEVEL 2 GOTO TOOLS
PICK_BAT B %0 PTL
REM Programs
REM Editor
REM Spreadsheet
REM Back to the start menu
IF ERRORLEVEL 3 GOTO MAIN
IF ERRORLEVEL 2 GOTO SHEET
ECHO Starting the editor...
GOTO END
:SHEET
ECHO Starting the spreadsheet...
GOTO END
:TOOLS
PICK_BAT C %0 PTR
REM Disk tools
REM List the current directory
REM Back to the start menu
IF ERRORLEVEL 2 GOTO MAIN
DIR /W
:END
