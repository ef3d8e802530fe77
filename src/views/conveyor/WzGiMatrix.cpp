#include "views/conveyor/WzGiMatrix.h"

namespace
{
constexpr double kClassTolerance = 1e-25;
constexpr double kUniformScaleVectorTolerance = 1e-10;

CWzGiMatrix::XformType Classify(const OdGeMatrix3d& matrix)
{
    const OdGeTol& tol = CWzGiMatrix::tol();
    if (matrix.isEqualTo(OdGeMatrix3d::kIdentity, tol))
        return CWzGiMatrix::kIdentity;
    if (matrix.isSingular(tol))
        return CWzGiMatrix::kSingular;
    if (!matrix.isScaledOrtho(tol))
        return CWzGiMatrix::kGeneral;
    const OdGeTol scaleTol(matrix.scale() * tol.equalPoint(), kUniformScaleVectorTolerance);
    return matrix.isUniScaledOrtho(scaleTol) ? CWzGiMatrix::kUniScaledOrtho : CWzGiMatrix::kScaledOrtho;
}
} // namespace

CWzGiMatrix::CWzGiMatrix(const OdGeMatrix3d& matrix)
    : m_type(Classify(matrix)), m_mirrored(matrix.det() < 0.0), m_matrix(matrix)
{
    if (m_type == kUniScaledOrtho)
        m_scale = matrix.scale();
}

const OdGeTol& CWzGiMatrix::tol()
{
    static const OdGeTol tolerance(kClassTolerance, kClassTolerance);
    return tolerance;
}
