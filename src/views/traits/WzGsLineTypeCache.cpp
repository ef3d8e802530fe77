#include "views/traits/WzGsLineTypeCache.h"

#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "views/traits/WzGiSubEntityTraitsData.h"
#include "views/traits/WzGsTraitsCalculator.h"

#include <cmath>

bool CWzGsLineTypeCache::CanDraw(const CWzGsTraitsCalculator& traits, const CWzPolylineLinetypeRequest& request) const
{
    return CanDrawPattern(BuildPattern(MakeKey(traits, request).linetypeId), traits, request);
}

CWzLineTypeKey CWzGsLineTypeCache::MakeKey(const CWzGsTraitsCalculator& traits,
                                           const CWzPolylineLinetypeRequest& request)
{
    return {OdDbObjectId(traits.GetEffectiveLinetype()), request.curved};
}

CWzLineTypePattern CWzGsLineTypeCache::BuildPattern(const OdDbObjectId& linetypeId)
{
    const OdDbObjectPtr object = linetypeId.openObject();
    if (OdDbDgnLSPE::cast(object.get()))
        return {.valid = true, .complex = true};
    const OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::cast(object.get());
    if (!linetype)
        return {};

    CWzLineTypePattern pattern{.valid = true, .scaledToFit = linetype->isScaledToFit()};
    for (int i = 0; i < linetype->numDashes(); ++i)
    {
        const double length = linetype->dashLengthAt(i);
        pattern.dashSum += std::abs(length);
        pattern.hasGaps |= length < 0.0;
        pattern.complex |= !linetype->shapeStyleAt(i).isNull();
        pattern.dashes.push_back(length);
    }
    if (linetype->numDashes() > 0)
        pattern.firstDash = linetype->dashLengthAt(0);
    pattern.patternLength =
        std::abs(linetype->patternLength()) > kZeroLength ? linetype->patternLength() : pattern.dashSum;
    pattern.lengthDiffers = std::abs(pattern.patternLength - pattern.dashSum) > kZeroLength;
    return pattern;
}
