#include "gl/api/WzGLMath.h"

#include "sdk/ge/OdGeMatrix3d.h"

#include <algorithm>

std::array<double, 16> wzToGLOrder(const OdGeMatrix3d& matrix)
{
    std::array<double, 16> result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            result[column * 4 + row] = matrix.entry[row][column];
    return result;
}

CWzGLMatrix4 wzToFloatMatrix(const double* matrix)
{
    if (!matrix)
        return kGLIdentityMatrix;
    CWzGLMatrix4 result;
    std::transform(matrix, matrix + result.size(), result.begin(), [](double value) { return float(value); });
    return result;
}

CWzGLMatrix3 wzInverseMatrix3(const CWzGLMatrix3& m)
{
    CWzGLMatrix3 adjugate{m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                          m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                          m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    const float scale = 1.0f / (m[0] * adjugate[0] + m[1] * adjugate[3] + m[2] * adjugate[6]);
    for (float& value : adjugate)
        value *= scale;
    return adjugate;
}
