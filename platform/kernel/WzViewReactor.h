#pragma once

class CWzView;

/// Hears when a view's camera has moved. The view does not own its reactors.
class CWzViewReactor
{
public:
    virtual ~CWzViewReactor() = default;
    virtual void OnWorldToEyeChanged(const CWzView* view) = 0;
};
