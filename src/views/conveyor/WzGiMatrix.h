#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <cstdint>

/// A matrix that knows what it does to shapes, worked out once, so that a transform node can tell for each primitive
/// whether it passes untouched and whether a circle stays a circle.
class WZRENDER_EXPORT CWzGiMatrix
{
public:
    enum XformType : std::int32_t
    {
        kIdentity = 0,
        kUniScaledOrtho = 1,
        kScaledOrtho = 2,
        kGeneral = 3,
        kSingular = 4
    };

    CWzGiMatrix() = default;
    explicit CWzGiMatrix(const OdGeMatrix3d& matrix);

    const OdGeMatrix3d& GetMatrix() const { return m_matrix; }
    /// Meaningful for a uniformly scaled matrix only.
    double GetMatrixScale() const { return m_scale; }
    XformType GetXFormType() const { return m_type; }
    bool IsNegativeDet() const { return m_mirrored; }
    bool isIdentity() const { return m_type == kIdentity; }
    bool isUniScaledOrtho() const { return m_type <= kUniScaledOrtho; }

    /// The tolerance of the classification.
    static const OdGeTol& tol();

private:
    XformType m_type = kIdentity;
    bool m_mirrored = false;
    double m_scale = 1.0;
    OdGeMatrix3d m_matrix;
};
