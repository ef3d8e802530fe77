in vec4 color;
out vec4 resultColor;

void main()
{
    resultColor = color;
}
