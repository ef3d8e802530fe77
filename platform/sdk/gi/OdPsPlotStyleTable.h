/// Plot-style tables, and the module "PlotStyleServices" that reads them.
///
/// A table is a text file. The first line is `plotstyles color` or `plotstyles named`; each further line names a
/// style (a colour index, `*` for every other, or a name) and gives any of its properties; `#` starts a comment:
///
///     plotstyles color
///     1 color=0,0,0 lineweight=0.5 linetype=1 end=2 join=2 fill=64
///     * color=128,128,128
#pragma once

#include "sdk/gi/OdPsPlotStyleData.h"
#include "sdk/rx/OdRxModule.h"

#include <map>

class QIODevice;

class OdPsPlotStyleTable : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdPsPlotStyleTable);

    /// Whether styles are chosen by colour index rather than by name.
    bool isAciTableAvailable() const { return m_isByColor; }
    void setAciTableAvailable(bool isByColor) { m_isByColor = isByColor; }

    void addPlotStyle(const OdString& name, const OdPsPlotStyleData& style) { m_styles[name] = style; }
    /// The style of that name or colour index, else the one named "*", else null.
    const OdPsPlotStyleData* plotStyleAt(const OdString& name) const;
    const OdPsPlotStyleData* plotStyleAt(int colorIndex) const { return plotStyleAt(QString::number(colorIndex)); }

private:
    bool m_isByColor = true;
    std::map<OdString, OdPsPlotStyleData, OdStringLessNoCase> m_styles;
};

using OdPsPlotStyleTablePtr = OdSmartPtr<OdPsPlotStyleTable>;

class OdPsPlotStyleServices : public OdRxModule
{
public:
    ODRX_DECLARE_MEMBERS(OdPsPlotStyleServices);

    /// Reads from an open device. Null when the text is not a well-formed table.
    OdPsPlotStyleTablePtr loadPlotStyleTable(QIODevice& source) const;
};

using OdPsPlotStyleServicesPtr = OdSmartPtr<OdPsPlotStyleServices>;
