#include "framework/persistence/SaveLoadSettings.h"
