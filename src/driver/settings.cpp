#include "settings.h"

MenuSettings Settings;
