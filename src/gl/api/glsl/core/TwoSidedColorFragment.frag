#define INTERPOLATION
#include "core/LightFragment.frag"
