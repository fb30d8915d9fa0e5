// Where the window's interior goes, from the width, the line count and option P.
#pragma once

void ComputeWindowRectangle();
