#pragma once

// Scope objects that put a draw context into the state of one instance of a nested node, and back.

#include "common/WzExport.h"

#include <cstddef>

class CWzGsMatrixCalculator;
class CWzGsMetafileContext;
class CWzGsNodeModifier;
class CWzModifierTransformations;

/// Restores a context's current draw order, base draw order and draw-order denominator.
class WZRENDER_EXPORT CWzDrawOrderStateSaver
{
public:
    explicit CWzDrawOrderStateSaver(CWzGsMetafileContext* context);
    ~CWzDrawOrderStateSaver();
    CWzDrawOrderStateSaver(const CWzDrawOrderStateSaver&) = delete;
    CWzDrawOrderStateSaver& operator=(const CWzDrawOrderStateSaver&) = delete;

private:
    CWzGsMetafileContext* m_context;
    double m_current;
    double m_base;
    double m_denominator;
};

/// Applies the draw order of one instance. Null `modifiers` or a removed instance change nothing;
/// an index past the end throws std::out_of_range.
class WZRENDER_EXPORT CWzModifierDrawOrderScope
{
public:
    CWzModifierDrawOrderScope(CWzGsMetafileContext* context, const CWzModifierTransformations* modifiers,
                              std::size_t index);

private:
    CWzDrawOrderStateSaver m_saver;
};

/// Takes the entered geometry's transform off the model-transform stack, so that the instances' transforms can go
/// beneath it. `modifiers` may be null.
class WZRENDER_EXPORT CWzModifierTransformScope
{
public:
    CWzModifierTransformScope(CWzGsMatrixCalculator& calculator, const CWzModifierTransformations* modifiers);
    ~CWzModifierTransformScope();
    CWzModifierTransformScope(const CWzModifierTransformScope&) = delete;
    CWzModifierTransformScope& operator=(const CWzModifierTransformScope&) = delete;

private:
    CWzGsMatrixCalculator& m_calculator;
    const CWzModifierTransformations* m_modifiers;
};

/// Everything that one instance needs, for use inside a CWzModifierTransformScope: its transform, its clip, its draw
/// order and, on top, the entered geometry's transform. The instance must not be a removed one.
class WZRENDER_EXPORT CWzModifierInstanceScope
{
public:
    CWzModifierInstanceScope(CWzGsMetafileContext* context, const CWzModifierTransformations& modifiers,
                             std::size_t index);
    ~CWzModifierInstanceScope();
    CWzModifierInstanceScope(const CWzModifierInstanceScope&) = delete;
    CWzModifierInstanceScope& operator=(const CWzModifierInstanceScope&) = delete;

private:
    CWzGsMatrixCalculator& m_calculator;
    CWzModifierDrawOrderScope m_drawOrder;
    bool m_isClipped;
};
