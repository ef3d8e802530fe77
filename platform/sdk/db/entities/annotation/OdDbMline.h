#pragma once

#include "sdk/db/entities/common/OdDbFigure.h"

/// The parallel lines that multilines are made of.
class OdDbMlineStyle : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbMlineStyle);

    struct Element
    {
        /// To the left of the path.
        double offset = 0.0;
        std::optional<OdCmEntityColor> color;
    };

    const OdArray<Element>& elements() const { return m_elements; }
    void setElements(const OdArray<Element>& elements) { modify(m_elements, elements); }

private:
    OdArray<Element> m_elements;
};
using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;

/// Parallel lines along a path, mitred at its corners. Without a style it is the path itself.
class OdDbMline : public OdDbFigureEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbMline);

    void setVertices(const OdGePoint3dArray& vertices) { modify(m_points, vertices); }
    OdDbObjectId style() const { return m_styleId; }
    void setStyle(OdDbObjectId id) { modify(m_styleId, id); }

protected:
    OdDbFigure figure(double factor) const override;

private:
    OdGePoint3dArray offsetPath(double offset) const;

    OdDbObjectId m_styleId;
};
using OdDbMlinePtr = OdSmartPtr<OdDbMline>;
