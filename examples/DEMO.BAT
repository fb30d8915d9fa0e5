@ECHO OFF
REM A small PICK_BAT demo: a menu, a check-box menu and a message.
PICK_BAT A %0 T30
REM PICK_BAT demo
REM Pick some options
REM Show a message
REM Quit
IF ERRORLEVEL 3 GOTO END
IF ERRORLEVEL 2 GOTO MESSAGE
IF ERRORLEVEL 1 GOTO OPTIONS
GOTO END
:OPTIONS
PICK_BAT B %0 X2 PTL
:: Options
:: Colour output
:: Sound on
:: Verbose listing
ECHO Colour=%B1% Sound=%B2% Verbose=%B3%
GOTO END
:MESSAGE
PICK_BAT C %0 M3 EA
REM Hello
REM This message closes by itself in 3 seconds.
:END
