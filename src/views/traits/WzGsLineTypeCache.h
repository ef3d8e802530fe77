#pragma once

#include "common/WzExport.h"
#include "sdk/db/OdDbObjectId.h"

#include <map>
#include <vector>

class CWzGsTraitsCalculator;
struct CWzPolylineLinetypeRequest;

struct CWzLineTypeKey
{
    bool operator<(const CWzLineTypeKey& other) const
    {
        return linetypeId == other.linetypeId ? continuous < other.continuous : linetypeId < other.linetypeId;
    }

    OdDbObjectId linetypeId;
    bool continuous = false; ///< The pattern runs on along a polyline instead of restarting at each segment.
};

/// What decides whether, and how, a renderer can dash lines with a linetype by itself.
struct CWzLineTypePattern
{
    bool valid = false;
    double dashSum = 0.0; ///< Gaps included.
    double patternLength = 0.0;
    double firstDash = 0.0;
    bool hasGaps = false;
    bool complex = false;       ///< It holds more than dashes.
    bool lengthDiffers = false; ///< The pattern length is not the dash sum.
    bool scaledToFit = false;
    /// As the linetype gave them, so that a pattern built before the linetype was edited is told from its new one.
    std::vector<double> dashes;

    bool operator==(const CWzLineTypePattern&) const = default;
};

/// Offered by a draw context that can dash solid lines as it draws them. The grouped geometry asks CanDraw for an
/// item, and then draws the item's lines between BeginLineType and EndLineType.
class WZRENDER_EXPORT CWzGsLineTypeCache
{
public:
    virtual ~CWzGsLineTypeCache() = default;

    /// For the calculator's effective linetype, as it is now.
    bool CanDraw(const CWzGsTraitsCalculator& traits, const CWzPolylineLinetypeRequest& request) const;
    /// The scale comes on top of the effective linetype scale.
    virtual void BeginLineType(const CWzGsTraitsCalculator& traits, const CWzPolylineLinetypeRequest& request,
                               double scale) = 0;
    virtual void EndLineType() = 0;

    static CWzLineTypePattern BuildPattern(const OdDbObjectId& linetypeId);

protected:
    static constexpr double kZeroLength = 1e-10;

    virtual bool CanDrawPattern(const CWzLineTypePattern& pattern, const CWzGsTraitsCalculator& traits,
                                const CWzPolylineLinetypeRequest& request) const = 0;
    static CWzLineTypeKey MakeKey(const CWzGsTraitsCalculator& traits, const CWzPolylineLinetypeRequest& request);

    /// Of the linetypes drawn so far, as they were when they were last drawn.
    std::map<CWzLineTypeKey, CWzLineTypePattern> m_patterns;
};
