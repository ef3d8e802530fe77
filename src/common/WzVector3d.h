#pragma once

/// A vector in single precision, laid out as OpenGL takes a normal.
struct CWzVector3d
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
};
