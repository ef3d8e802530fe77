/// The single-precision matrices and packed values that are handed to GL. Matrices are column-major.
#pragma once

#include "common/WzExport.h"

#include <array>
#include <cstdint>

class OdGeMatrix3d;

using CWzGLMatrix4 = std::array<float, 16>;
using CWzGLMatrix3 = std::array<float, 9>;
using CWzGLVector4 = std::array<float, 4>;

inline constexpr CWzGLMatrix4 kGLIdentityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

/// The SDK's row-major matrix in the order that the layers' matrix loaders take.
WZRENDER_EXPORT std::array<double, 16> wzToGLOrder(const OdGeMatrix3d& matrix);
/// Element by element; null gives the identity.
WZRENDER_EXPORT CWzGLMatrix4 wzToFloatMatrix(const double* matrix);
/// The projection of glOrtho.
WZRENDER_EXPORT std::array<double, 16> wzOrthoMatrix(double left, double right, double bottom, double top, double nearZ,
                                                     double farZ);
/// The matrix times a translation.
WZRENDER_EXPORT std::array<double, 16> wzTranslateMatrix(std::array<double, 16> matrix,
                                                         const std::array<double, 3>& offset);
WZRENDER_EXPORT CWzGLMatrix3 wzInverseMatrix3(const CWzGLMatrix3& matrix);

/// A colour word holds red in its lowest byte, then green, blue and alpha.
inline constexpr std::uint32_t kAlphaMask = 0xFF000000;

constexpr std::uint32_t wzOpaque(std::uint32_t rgba)
{
    return rgba | kAlphaMask;
}

constexpr std::uint32_t wzPackRGBA(float red, float green, float blue, float alpha)
{
    const auto toByte = [](float value) { return std::uint32_t(int(value * 255.0f)) & 0xFF; };
    return toByte(red) | toByte(green) << 8 | toByte(blue) << 16 | toByte(alpha) << 24;
}

constexpr std::uint32_t wzPackRGBA(const float rgba[4])
{
    return wzPackRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
}

constexpr CWzGLVector4 wzUnpackRGBA(std::uint32_t rgba)
{
    const auto channel = [rgba](int shift) { return float(rgba >> shift & 0xFF) / 255.0f; };
    return {channel(0), channel(8), channel(16), channel(24)};
}
