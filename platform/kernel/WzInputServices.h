#pragma once

// The optional parts of an application that the input point manager works with. The kernel implements none of them:
// a host that has one installs it, keeps owning it, and withdraws it before it goes.

#include "sdk/rx/OdRxObject.h"

#include <memory>

class CWzDocument;
class CWzParameterParser;
class CWzTracker;

/// Shows and edits the constraints of one document, through two trackers that it owns.
class IWzConstraintManager
{
public:
    virtual ~IWzConstraintManager() = default;
    virtual CWzTracker* GetGeometricTracker() = 0;
    virtual CWzTracker* GetDimensionalTracker() = 0;
};

class IWzConstraintUtils
{
public:
    virtual ~IWzConstraintUtils() = default;
    virtual std::unique_ptr<IWzConstraintManager> CreateConstraintManager(CWzDocument* document) = 0;
};

IWzConstraintUtils* GetConstraintUtils();
void SetConstraintUtils(IWzConstraintUtils* utils);

/// Watches documents for the keys that override a drafting setting while they are held.
class CWzTempOverrideHandler
{
public:
    virtual ~CWzTempOverrideHandler() = default;
    virtual void RegisterDocument(CWzDocument* document) = 0;
    virtual void UnregisterDocument(CWzDocument* document) = 0;

    static CWzTempOverrideHandler* Get();
    static void Set(CWzTempOverrideHandler* handler);
};

/// The surroundings of the running command.
class CWzExecutionContext
{
public:
    virtual ~CWzExecutionContext() = default;
    virtual CWzParameterParser* GetParameterParser() const = 0;

    static CWzExecutionContext* GetActiveWzExecutionContext();
    static void SetActiveWzExecutionContext(CWzExecutionContext* context);
};

/// What a command shows of the objects that it is dragging; the manager only holds it.
class CWzDraggingPreview : public OdRxObject
{
};

class CWzDialog
{
public:
    static bool IsDialogRunning();
};
