/// Scope objects that undo a change of GL state, also when an exception passes.
#pragma once

#include "gl/api/layers/WzGLImplCommon.h"
#include "gl/api/shaders/WzGLShaderManager.h"

/// Switches lighting off while it lives.
class CWzGLLightingSuspender
{
public:
    explicit CWzGLLightingSuspender(CWzGL* api, bool condition = true)
        : m_api(condition && api->GetTraits().lightingOn ? api : nullptr)
    {
        if (m_api)
            m_api->DisableLighting();
    }

    ~CWzGLLightingSuspender()
    {
        if (m_api)
            m_api->EnableLighting();
    }

private:
    Q_DISABLE_COPY_MOVE(CWzGLLightingSuspender)

    CWzGL* const m_api; ///< Null when there is nothing to undo.
};

/// Makes draw order the depth of what is drawn in it: by a program, or by pointing the caller at corrected points.
class CWzGLDrawOrderScope
{
public:
    CWzGLDrawOrderScope(CWzGL* api, bool hasOrder, const OdGePoint3d*& points, std::uint32_t count,
                        const float*& orderValues)
        : m_api(api)
    {
        api->BeginDrawOrder(hasOrder);
        if (hasOrder)
            api->ApplyDrawOrder(count, points, orderValues);
    }

    ~CWzGLDrawOrderScope() { m_api->EndDrawOrder(); }

private:
    Q_DISABLE_COPY_MOVE(CWzGLDrawOrderScope)

    CWzGL* const m_api;
};

/// Gives what is drawn in it the stippled look of a highlight.
class CWzGLHighlightPassScope
{
public:
    CWzGLHighlightPassScope(CWzGLImplCommon* api, int kind)
        : m_api(api), m_kind(kind), m_hadColourArray(api->IsAttributeArrayEnabled(kColourAttribute))
    {
        api->BeginHighlightPass(kind);
    }

    ~CWzGLHighlightPassScope()
    {
        m_api->EndHighlightPass(m_kind);
        if (m_hadColourArray)
            m_api->EnableAttributeArray(kColourAttribute);
    }

private:
    Q_DISABLE_COPY_MOVE(CWzGLHighlightPassScope)

    CWzGLImplCommon* const m_api;
    const int m_kind;
    const bool m_hadColourArray;
};

/// Brackets drawing in screen space.
class CWzGLOverlayScope
{
public:
    explicit CWzGLOverlayScope(CWzGL& api, int kind = CWzGL::kTexturedOverlay) : m_api(api), m_kind(kind)
    {
        api.BeginOverlayDraw(kind);
    }

    ~CWzGLOverlayScope() { m_api.EndOverlayDraw(m_kind); }

private:
    Q_DISABLE_COPY_MOVE(CWzGLOverlayScope)

    CWzGL& m_api;
    const int m_kind;
};

/// Returns to the program that was in use when it was made.
class CWzGLProgramScope
{
public:
    explicit CWzGLProgramScope(CWzGLShaderManager* manager)
        : m_manager(manager), m_program(manager->GetCurrentProgram())
    {
    }

    ~CWzGLProgramScope()
    {
        if (m_manager->GetCurrentProgram() != m_program)
            m_manager->SetCurrentProgram(m_manager->GetLayer(), m_program);
    }

private:
    Q_DISABLE_COPY_MOVE(CWzGLProgramScope)

    CWzGLShaderManager* const m_manager;
    CWzGLShaderProgramCommon* const m_program;
};
