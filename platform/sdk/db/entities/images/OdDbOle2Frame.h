#pragma once

#include "sdk/db/entities/images/OdDbPictureFrame.h"
#include "sdk/gi/OdGiRasterImage.h"

#include <QImage>

/// An embedded object, which paints itself; what it paints is the picture that its application last gave it.
class OdDbOle2Frame : public OdDbPictureFrame
{
public:
    ODRX_DECLARE_MEMBERS(OdDbOle2Frame);

    void setPicture(const QImage& picture) { modify(m_content.picture, picture); }

protected:
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;

private:
    struct Content : OdGiSelfGdiDrawable
    {
        bool draw(const OdGiCommonDraw* pass, QPainter& painter, const QRect& placement) const override;

        QImage picture;
    };

    /// Caches keep its address, so it stays in place for the life of the entity.
    Content m_content;
};
using OdDbOle2FramePtr = OdSmartPtr<OdDbOle2Frame>;
