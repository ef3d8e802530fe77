#include "core/AlphaBlitVertex.vert"
