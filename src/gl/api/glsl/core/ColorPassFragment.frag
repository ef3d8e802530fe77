in vec4 vertexColor;
out vec4 resultColor;

void main()
{
    resultColor = vertexColor;
}
