#pragma once

#include "sdk/rx/OdRxObject.h"

class CWzInputPointManager;
class CWzUserIO;
class OdGePoint3d;

/// Hears when a document's input requests begin and end. The host sends these; a result of `kWzNormal` means that
/// the input was accepted.
class CWzInputContextReactor : public OdRxObject
{
public:
    virtual void BeginQuiescentState() {}
    virtual void BeginGetPoint(CWzUserIO* io) {}
    virtual void EndGetPoint(int result, CWzUserIO* io, const OdGePoint3d& point) {}
    virtual void BeginGetCorner(CWzUserIO* io) {}
    virtual void EndGetCorner(int result, CWzUserIO* io, const OdGePoint3d& point) {}

    /// The manager that the reactor was last added to.
    CWzInputPointManager* GetWzInputPointManager() const { return m_manager; }
    void SetWzInputPointManager(CWzInputPointManager* manager) { m_manager = manager; }

private:
    CWzInputPointManager* m_manager = nullptr;
};
