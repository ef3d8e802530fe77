in vec4 vPosition;
in vec4 vColor;
in mat4 modelMat;
uniform mat4 projMat;
out vec4 color;

void main()
{
    gl_Position = projMat * modelMat * vPosition;
    color = vColor;
}
