#include "segments/claim/segSV3.h"
