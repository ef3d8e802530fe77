#pragma once

#include "kernel/WzMutex.h"

class CWzDocument;
class CWzGLPlatformContext;
class QWidget;

/// The surface that a document is shown on: a widget and, where it draws with OpenGL, its GL context.
class CWzDisplayContext
{
public:
    virtual ~CWzDisplayContext() = default;

    virtual QWidget* GetOverallWindow() = 0;
    virtual const QWidget* GetOverallWindow() const = 0;
    virtual const CWzDocument* GetWzDocument() const = 0;
    virtual CWzDocument* GetWzDocument() = 0;
    /// The window may outlive its document; from here on it has none.
    virtual void OnDocumentDestroyed() = 0;

    /// Null for a window that is painted with QPainter.
    virtual CWzGLPlatformContext* GetGLPlatformContext() = 0;
    virtual int GetGLWidth() const = 0;
    virtual int GetGLHeight() const = 0;
    virtual void makeCurrent() = 0;

    /// Keeps the window from painting while the caller draws the same views for another purpose.
    virtual CWzMutex::Locker lockPainting() = 0;
};

/// A display context that other threads may draw for. Its painting lock is recursive.
class CWzDisplayContextMT : public CWzDisplayContext
{
public:
    CWzMutex::Locker lockPainting() override { return CWzMutex::Locker(m_paintingMutex); }

private:
    CWzMutex m_paintingMutex;
};
