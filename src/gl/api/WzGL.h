#pragma once

#include "common/WzExport.h"
#include "gl/api/WzGLTraits.h"
#include "gl/api/WzGLTypes.h"
#include "sdk/rx/OdArray.h"

#include <QOpenGLFunctions>

#include <array>
#include <cstdint>

class CLIP_INFO;
class CWzGLPlatformContextImpl;
class CWzGLShaderManager;
class CWzModifierTransformations;
class CWzViewDrawInfo;
class IWzGLDrawClient;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;
struct VBOInfoWeak;

/// The one interface through which the renderer reaches OpenGL. It speaks the language of the fixed-function
/// pipeline; its layers pass that on, or emulate it with shader programs on a core profile.
///
/// A pass is AttachDrawContext, UpdateHighlightFlags, BeginDraw, any drawing, EndDraw, DetachDrawContext.
/// Screen-space drawing, inside a pass or outside, stands between BeginOverlayDraw and EndOverlayDraw, which nest.
/// Colours are words with red in the lowest byte; matrices are column-major.
/// Owned by a platform context, and used only while that context is current.
class WZRENDER_EXPORT CWzGL : public QOpenGLFunctions
{
public:
    /// Decides the program that the core layer starts an overlay with.
    enum OverlayKind
    {
        kTexturedOverlay = 0,
        kColouredOverlay = 1,
        kLitOverlay = 2
    };

    enum PrimitiveClass
    {
        kPointPrimitives = 0,
        kLinePrimitives = 1,
        kFacePrimitives = 2
    };

    static constexpr int kClipPlaneCount = 6;

    CWzGL(const CWzGL&) = delete;
    CWzGL& operator=(const CWzGL&) = delete;
    virtual ~CWzGL();

    // Passes and overlays.
    void AttachDrawContext(IWzGLDrawClient* drawContext);
    void DetachDrawContext(IWzGLDrawClient* drawContext);
    virtual void BeginDraw(const CWzViewDrawInfo* drawInfo);
    virtual void EndDraw();
    /// Stipples and lighting off, line width and point size 1.
    virtual void ResetDrawAttributes() = 0;
    /// Leaves a state in which others can draw plain coloured geometry.
    virtual void ResetProgramState() = 0;
    virtual void BeginOverlayDraw(int kind = kTexturedOverlay) = 0;
    virtual void EndOverlayDraw(int kind = kTexturedOverlay) = 0;
    void ClearBackground(std::uint32_t rgba);

    // General state. The core layer defers Enable and Disable until the next draw.
    virtual void Enable(GLenum capability);
    virtual void Disable(GLenum capability);
    virtual void AlphaFunc(GLenum function, float reference) = 0;
    /// While on, a texture gives only the alpha of what is drawn, multiplied by kTextureAlphaScale and limited to 1,
    /// and the current colour all the rest. The programs of a core profile choose colours themselves.
    virtual void SetTextureGivesAlphaOnly(bool on) = 0;
    /// Lets a texture's alpha stand for up to four times full cover, which is cut back to full after filtering.
    static constexpr int kTextureAlphaScale = 4;
    void BindTexture2D(GLuint texture);
    GLuint GetBoundTexture2D() const { return m_boundTexture2D; }
    void SaveBlendState();
    void RestoreBlendState();
    /// While off, what is drawn leaves only its depth, which hides from later drawing what lies behind it.
    void SetColorWrites(bool on);
    bool AreColorWritesOn() const { return m_areColorWritesOn; }
    virtual void SetFlatShading() = 0;
    virtual void SetSmoothShading() = 0;
    virtual void SetPointSize(float pixels) = 0;
    virtual void SetLineWidth(float pixels) = 0;
    virtual void SetLineStipple(int factor, std::uint16_t pattern) = 0;
    virtual void DisableLineStipple() = 0;
    virtual void SetPolygonStipple(const std::uint8_t* mask) = 0;
    virtual void DisablePolygonStipple() = 0;
    void StorePolygonStipple(const std::uint8_t* mask);

    // Colour. The alpha becomes the constant blend colour, so it shows only while GL_BLEND is on.
    /// A highlighted drawable gets the colour opaque.
    virtual void SetColor(std::uint32_t rgba) = 0;
    virtual void SetColorKeepAlpha(std::uint32_t rgba) = 0;
    const std::uint32_t* GetCurrentColor() const { return &m_currentColour; }

    // Matrices; null stands for the identity.
    virtual void LoadProjectionMatrix(const double* matrix) = 0;
    virtual void PushProjectionMatrix() = 0;
    virtual void PopProjectionMatrix() = 0;
    virtual void LoadModelViewMatrix(const double* matrix) = 0;
    virtual void PushModelViewMatrix() = 0;
    virtual void PopModelViewMatrix() = 0;
    virtual void SetFrontFaceByDeterminant(double determinant) = 0;
    /// Loads the matrix of one instance of the list, or the model-to-output matrix when that has none.
    /// False when the layer transforms nothing, so that the caller must.
    virtual bool ApplyModifierTransform(const CWzModifierTransformations* modifiers, std::size_t index) = 0;

    // Clipping. Boundaries nest in the stencil buffer; pushing or popping one loads the identity model-view.
    virtual void SetClipPlane(int index, const double equation[4]) = 0;
    virtual void DisableClipPlane(int index) = 0;
    virtual void PushClipBoundary(const CLIP_INFO* clip) = 0;
    virtual void PopClipBoundary(const CLIP_INFO* clip) = 0;
    /// Clips to a polygon in output coordinates until ClearStencilClip.
    virtual void SetClipPath(const OdArray<OdGePoint2d>& points) = 0;
    virtual void ClearStencilClip() = 0;
    /// Switches the marking of highlights in hidden-line mode on or off.
    virtual void UpdateStencilMode(const CWzViewDrawInfo* drawInfo) = 0;

    // Vertex data. The layer keeps the pointers, and may read them again, until ResetArrays.
    virtual void EnableAttributeArray(CWzGLAttributeKind kind) = 0;
    virtual void DisableAttributeArray(CWzGLAttributeKind kind) = 0;
    /// One value for all vertices, in place of the attribute's array: floats, or a colour word.
    virtual void SetCurrentAttribute(CWzGLAttributeKind kind, GLenum type, const void* value) = 0;
    virtual void SetVertexArray(const OdGePoint3d* points, std::uint32_t count) = 0;
    virtual void SetNormalArray(const float* normals, std::uint32_t count, bool single) = 0;
    virtual void SetColorArray(const std::uint32_t* colours, std::uint32_t count) = 0;
    virtual void SetOrderValueArray(const float* values, std::uint32_t count) = 0;
    virtual void SetIndexArray(const std::uint32_t* indices, std::uint32_t count) = 0;
    virtual void SetTexCoordArray(const float* coordinates, std::uint32_t count) = 0;
    /// The order value serves a set without order values. With external indices, the indices set next are used
    /// in place of the set's own, and the base vertex is added to them.
    virtual void BindVBO(const VBOInfoWeak& vbo, std::uint32_t baseVertex, double orderValue, bool externalIndices) = 0;
    virtual void ResetArrays() = 0;

    // Drawing with the current arrays.
    virtual void DrawElements(GLenum mode, std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) = 0;
    virtual void DrawArrays(GLenum mode, std::uint32_t count, std::uint32_t first) = 0;
    /// One triangle with its outline and highlight passes.
    virtual void DrawTriangle(const std::int32_t indices[3], const OdGeVector3d* normal) = 0;
    /// Stipples the triangles when the drawable is highlighted and no negative-highlight mode is on.
    virtual void DrawTrianglesHighlight(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) = 0;
    /// Outlines opaque triangles, so that those thinner than a pixel still show.
    virtual void DrawTrianglesWireframe(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) = 0;
    virtual void DrawTrianglesWithEdges(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) = 0;
    /// Draws a slice of a cached unit circle from the static circle buffer, or from the arrays when there is none.
    virtual void DrawStaticCircle(const OdGePoint3d* points, std::uint32_t pointCount, std::uint32_t indexCount,
                                  const std::uint32_t* indices, std::uint32_t firstInBuffer) = 0;
    /// Covers the viewport, with texture coordinates from 0 to 1.
    virtual void DrawFullScreenQuad() = 0;
    static PrimitiveClass GetPrimitiveClass(GLenum mode);

    // Draw order; see CWzGLDrawOrderScope.
    virtual void BeginDrawOrder(bool hasOrder) = 0;
    virtual void EndDrawOrder() {}
    virtual void ApplyDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues);

    // Lights and material.
    virtual void EnableLighting() = 0;
    virtual void DisableLighting() = 0;
    virtual void SetLight(int index, const float direction[4], const float diffuse[4], const float ambient[4],
                          const float specular[4], const float* spotDirection, float spotCutoff) = 0;
    virtual void DisableLight(int index) = 0;
    virtual const CWzGLLightMap* GetLights() const = 0;
    virtual unsigned GetMaxLights() const = 0;
    virtual void SetLightAttenuation(GLenum light, GLenum parameter, float value) = 0;
    virtual void SetMaterialValue(GLenum parameter, float value) = 0;
    virtual void SetMaterialColor(GLenum parameter, const float rgba[4]) = 0;
    virtual void SetDefaultLightModel();
    bool IsColourMaterialDisabled() const { return m_isColourMaterialDisabled; }

    // Highlight.
    /// Reads the user's choice of highlight mode.
    virtual void UpdateHighlightFlags();
    bool UsesShaderNegativeHighlight() const { return m_usesShaderNegativeHighlight; }
    bool UsesNegativeHighlight() const { return m_usesNegativeHighlight; }
    bool UsesAnyNegativeHighlight() const { return m_usesShaderNegativeHighlight || m_usesNegativeHighlight; }
    /// On, except while the display renders the image from which it makes the blurred highlight.
    bool IsDirectHighlight() const { return m_isDirectHighlight; }
    void SetDirectHighlight(bool direct) { m_isDirectHighlight = direct; }

    // What the layer can do, and what it belongs to.
    virtual bool SupportsVBODrawing() const { return false; }
    virtual bool SupportsHardwareTransformations() const { return true; }
    virtual bool IsCoreProfile() const { return false; }
    virtual CWzGLShaderManager* GetShaderManager() = 0;
    /// Forgets the programs that were generated for linetypes.
    virtual void RecreateLineTypeCache() = 0;
    CWzGLTraits& GetTraits() { return m_traits; }
    const CWzGLTraits& GetTraits() const { return m_traits; }
    CWzGLPlatformContextImpl* GetPlatformContext() const { return m_platformContext; }
    /// Both are null outside a pass.
    IWzGLDrawClient* GetDrawContext() const { return m_drawContext; }
    const CWzViewDrawInfo* GetDrawInfo() const { return m_drawInfo; }

    /// Says that the layer's context is not current and never will be again. From then on, whatever holds GL names
    /// through this layer frees only memory: a delete would hit another context's objects of the same numbers.
    void AbandonGLObjects() { m_canDeleteGLObjects = false; }
    bool CanDeleteGLObjects() const { return m_canDeleteGLObjects; }

protected:
    explicit CWzGL(CWzGLPlatformContextImpl* platformContext);

    virtual bool IsEnabled(GLenum capability);
    void TrackColourMaterial(GLenum capability, bool enabled);
    void StoreMaterialValue(GLenum parameter, float value);
    void StoreMaterialColor(GLenum parameter, const float rgba[4]);

    CWzGLTraits m_traits;
    CWzGLPlatformContextImpl* const m_platformContext;
    IWzGLDrawClient* m_drawContext = nullptr;
    const CWzViewDrawInfo* m_drawInfo = nullptr;
    std::uint32_t m_currentColour = 0;
    bool m_isColourMaterialAllowed = true;
    bool m_areColorWritesOn = true;

private:
    struct BlendState
    {
        GLint sourceColour = GL_ONE;
        GLint destinationColour = GL_ZERO;
        GLint sourceAlpha = GL_ONE;
        GLint destinationAlpha = GL_ZERO;
        bool enabled = false;
    };

    void DisableClipPlanes();

    BlendState m_savedBlend;
    GLuint m_boundTexture2D = 0;
    bool m_isColourMaterialDisabled = false;
    bool m_isDirectHighlight = true;
    bool m_usesShaderNegativeHighlight = false;
    bool m_usesNegativeHighlight = false;
    bool m_canDeleteGLObjects = true;
};
