// The truck actor's two-player and hub form lives with the others.
#pragma once

#include "app/battle/TruckSpine.h"
