@ECHO OFF
:: The PICK_BAT demo: a menu, a check-box menu and a timed message.
CLS
:MENU
PICK_BAT A %0 T30 L3
REM PICK_BAT demo
REM Check boxes
REM A timed message
REM Quit
IF ERRORLEVEL 3 GOTO END
IF ERRORLEVEL 2 GOTO MESSAGE
PICK_BAT B %0 X2 PTL
:: Options
:: Colour output
:: Sound on
:: Verbose listing
ECHO Colour=%B1% Sound=%B2% Verbose=%B3%
GOTO MENU
:MESSAGE
PICK_BAT C %0 M5 PBR
REM Hello
REM This message closes by itself in 5 seconds,
REM or at once when you press a key.
GOTO MENU
:END
:: The check boxes left B1 to B3 in the environment: remove them.
PICK_BAT !B
