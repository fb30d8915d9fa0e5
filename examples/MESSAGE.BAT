@ECHO OFF
:: MESSAGE.BAT: a message that closes by itself after 10 seconds, or at
:: once when a key is pressed. EA removes the window when it closes.
PICK_BAT A %0 M10 EA
REM Good morning
REM The daily backup starts when this window closes.
REM Press any key to start it now.
ECHO Backing up...
