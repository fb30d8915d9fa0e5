@ECHO OFF
PICK_BAT A %0 T1
REM Quick
REM One
REM Two
PICK_BAT B %0 T1
REM Left to time out
REM Three
REM Four
PICK_BAT Z %0