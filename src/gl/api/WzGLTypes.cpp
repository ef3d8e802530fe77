/*
 * Builds a light record by scaling the direction to unit length and copying the three colours from
 * the caller's arrays.
 */
#include "gl/api/WzGLTypes.h"

#include <QVector3D>

#include <algorithm>

CWzGLLightRecord::CWzGLLightRecord(int lightIndex, const float* towardLight, const float* diffuseColour,
                                   const float* ambientColour, const float* specularColour)
    : index(lightIndex)
{
    // A zero vector stays zero here; (0, 0, 2) becomes (0, 0, 1).
    const QVector3D unit = QVector3D(towardLight[0], towardLight[1], towardLight[2]).normalized();
    direction = {unit.x(), unit.y(), unit.z(), 1.0f};
    std::copy_n(ambientColour, ambient.size(), ambient.begin());
    std::copy_n(diffuseColour, diffuse.size(), diffuse.begin());
    std::copy_n(specularColour, specular.size(), specular.begin());
}
