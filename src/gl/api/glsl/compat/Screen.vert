// The positions are already in clip space.
varying vec2 textureCoord;

void main()
{
    gl_Position = gl_Vertex;
    textureCoord = gl_MultiTexCoord0.xy;
}
