#pragma once

#include <QStringList>
#include <QSurfaceFormat>

#include <cstdint>
#include <optional>

/// The four ways in which a document window can draw.
enum class WzRenderer
{
    Painter, ///< QPainter; needs no OpenGL.
    GLCore,  ///< An OpenGL core profile.
    GLGlsl,  ///< Fixed-function OpenGL, helped by shaders.
    GLFixed  ///< Fixed-function OpenGL alone, as on the oldest drivers.
};

/// "painter", "gl-core", "gl-glsl" and "gl-fixed", in the order of the enumeration.
QStringList wzRendererNames();
QString wzRendererName(WzRenderer renderer);
std::optional<WzRenderer> wzFindRenderer(const QString& name);
/// Whether this machine's driver can do it.
bool wzIsRendererAvailable(WzRenderer renderer);
/// The core profile, or the best that can be had without it.
WzRenderer wzBestRenderer();

/// Puts the settings by which the library chooses its renderer into force for as long as it lives. They belong to the
/// process, so windows that are open at the same time use the same renderer.
class CWzRendererScope
{
public:
    explicit CWzRendererScope(WzRenderer renderer);
    ~CWzRendererScope();
    Q_DISABLE_COPY_MOVE(CWzRendererScope)

private:
    const WzRenderer m_renderer;
    const QSurfaceFormat m_earlierFormat;
    const std::int16_t m_earlierEngine;
};
