in vec4 vPosition;
in vec2 vTexCoord;
in mat4 modelMat;
uniform mat4 projMat;
out vec2 textureCoord;

void main()
{
    gl_Position = projMat * modelMat * vPosition;
    textureCoord = vTexCoord;
}
