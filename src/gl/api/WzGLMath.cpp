/*
 * Converts and builds the matrices handed to GL, with every result held column by column except
 * that the 3x3 inverse follows the layout of its input.
 */
#include "gl/api/WzGLMath.h"

#include "sdk/ge/OdGeMatrix3d.h"

#include <algorithm>

std::array<double, 16> wzToGLOrder(const OdGeMatrix3d& matrix)
{
    std::array<double, 16> result;
    // The x translation, entry[0][3], lands in result[12].
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            result[column * 4 + row] = matrix.entry[row][column];
    return result;
}

CWzGLMatrix4 wzToFloatMatrix(const double* matrix)
{
    // A matrix that is not null must point to 16 doubles.
    if (!matrix)
        return kGLIdentityMatrix;
    CWzGLMatrix4 result;
    std::transform(matrix, matrix + result.size(), result.begin(), [](double value) { return float(value); });
    return result;
}

CWzGLMatrix3 wzInverseMatrix3(const CWzGLMatrix3& m)
{
    // Cofactors over the determinant, which must not be zero. A diagonal of 2, 4, 5 has
    // determinant 40 and cofactors 20, 10, 8, giving 0.5, 0.25, 0.2.
    CWzGLMatrix3 adjugate{m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                          m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                          m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    const float scale = 1.0f / (m[0] * adjugate[0] + m[1] * adjugate[3] + m[2] * adjugate[6]);
    for (float& value : adjugate)
        value *= scale;
    return adjugate;
}

std::array<double, 16> wzOrthoMatrix(double left, double right, double bottom, double top, double nearZ, double farZ)
{
    // Opposite bounds must differ, as their differences are divisors. With left 0 and right 800, x
    // is scaled by 0.0025 and moved by -1, so 800 maps to 1.
    OdGeMatrix3d matrix = OdGeMatrix3d::translation(
        {-(right + left) / (right - left), -(top + bottom) / (top - bottom), -(farZ + nearZ) / (farZ - nearZ)});
    matrix(0, 0) = 2.0 / (right - left);
    matrix(1, 1) = 2.0 / (top - bottom);
    matrix(2, 2) = -2.0 / (farZ - nearZ);
    return wzToGLOrder(matrix);
}

std::array<double, 16> wzTranslateMatrix(std::array<double, 16> matrix, const std::array<double, 3>& offset)
{
    // Only the last column changes, so the columns read stay intact. The offset is applied before
    // the matrix: an x scale of 2 turns an offset of 5 into 10.
    constexpr std::size_t kLastColumn = 3;
    for (std::size_t column = 0; column < kLastColumn; ++column)
        for (std::size_t row = 0; row < 4; ++row)
            matrix[kLastColumn * 4 + row] += matrix[column * 4 + row] * offset[column];
    return matrix;
}
