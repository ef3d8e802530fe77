/// The conveyor node that leaves only straight geometry, which a perspective transform can take point by point.
#pragma once

#include "sdk/gi/conveyor/OdGiSimplifyingNode.h"

/// Off at first.
class OdGiPerspectivePreprocessor : public OdGiSimplifyingNode
{
public:
    ODRX_DECLARE_MEMBERS(OdGiPerspectivePreprocessor);
    OdGiPerspectivePreprocessor() : OdGiSimplifyingNode(false) {}
};

using OdGiPerspectivePreprocessorPtr = OdSmartPtr<OdGiPerspectivePreprocessor>;
