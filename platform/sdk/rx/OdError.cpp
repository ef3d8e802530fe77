/*
 * Holds the error code that is kept out of line; an error without a text describes itself by
 * number, so eInvalidInput gives "Error 5".
 */
#include "sdk/rx/OdError.h"

#include "sdk/rx/OdArray.h"

OdError::~OdError() = default;

OdString OdError::description() const
{
    return m_description.isEmpty() ? OdString(QStringLiteral("Error %1").arg(m_code)) : m_description;
}

void odThrowInvalidIndex()
{
    throw OdError_InvalidIndex();
}
