// The shop screen lives with the other shop screens.
#pragma once

#include "app/ui/shop/ScreenIAP.h"
