#pragma once

#include "kernel/WzString.h"

#include <QSize>

#include <optional>
#include <vector>

enum OPENGL_PROFILE
{
    kCompatibilityProfile = 0,
    kCoreProfile = 1,
};

/// What the OpenGL driver offers in each profile. Real contexts are probed once, on the first query from the GUI
/// thread, without disturbing the current context; until then, and without a display, the default facts answer.
/// A host that draws on other threads calls `CheckOpenGL` at start-up.
class CWzGLDriverInfo
{
public:
    struct Facts
    {
        /// Drivers draw far more than the few thousand elements that some advise, and small chunks are slow.
        static constexpr int kUsefulElemVertices = 16384;
        static constexpr int kUsefulElemIndices = 32768;

        bool available = false;
        bool glsl = false;
        bool geometryShaders = false;
        bool shaderFiltering = false; ///< Shaders can post-process a frame-buffer object.
        int majorVersion = 0;
        int minorVersion = 0;
        int maxTextureSize = 1024;
        QSize maxViewSize{1024, 1024};
        int maxElemVertices = kUsefulElemVertices;
        int maxElemIndices = kUsefulElemIndices;
        float maxLineWidth = 1.0F;
        float maxPointSize = 1.0F;
        CWzString renderer;
        CWzString vendor;
        CWzString version;
        std::vector<CWzString> extensions; ///< Sorted.
    };

    static const Facts& GetFacts(OPENGL_PROFILE profile = kCompatibilityProfile);
    /// Answers with other facts than the driver's, to use it as a lesser one; no value returns to the driver's.
    /// Not while another thread draws.
    static void Override(OPENGL_PROFILE profile, std::optional<Facts> facts);

    /// Whether an OpenGL context can be made at all.
    static bool CheckOpenGL() { return GetFacts().available || canUseCoreProfile(); }
    static bool canUseCoreProfile() { return GetFacts(kCoreProfile).available; }

    static bool isGLSLSupported(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).glsl; }
    static bool isGeometryShaderSupported(OPENGL_PROFILE p = kCompatibilityProfile)
    {
        return GetFacts(p).geometryShaders;
    }
    static bool supportsShaderFiltering(OPENGL_PROFILE p = kCompatibilityProfile)
    {
        return GetFacts(p).shaderFiltering;
    }
    static int glMajorVersion(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).majorVersion; }
    static int glMinorVersion(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).minorVersion; }
    static int glMaxTextureSize(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).maxTextureSize; }
    static QSize glMaxViewSize(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).maxViewSize; }
    static float glMaxLineWidth(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).maxLineWidth; }
    static float glMaxPointSize(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).maxPointSize; }
    static const CWzString& glRenderer(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).renderer; }
    static const CWzString& glVendor(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).vendor; }
    static const CWzString& glVersion(OPENGL_PROFILE p = kCompatibilityProfile) { return GetFacts(p).version; }
    static const std::vector<CWzString>& glExtensions(OPENGL_PROFILE p = kCompatibilityProfile)
    {
        return GetFacts(p).extensions;
    }

    /// The element limits always leave room for a whole primitive.
    static int glMaxElemVertices(OPENGL_PROFILE profile = kCompatibilityProfile);
    static int glMaxElemIndices(OPENGL_PROFILE profile = kCompatibilityProfile);
};
