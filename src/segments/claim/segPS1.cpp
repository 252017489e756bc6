#include "segments/claim/segPS1.h"
