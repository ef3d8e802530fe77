// A one-bit image is drawn plane by plane; alpha_gate says which plane, or names one of three special passes.
uniform vec3 input_vector; // y: the scale ratio of a reduced level
uniform vec4 back_color;
uniform float object_alpha;
uniform float alpha_gate;

bool isGate(float value)
{
    return abs(value - alpha_gate) <= 0.00001;
}

vec4 monochromeColor(vec4 texel, float plane, vec4 ink)
{
    const float lightCoverageGate = 2.0;
    const float darkCoverageGate = 3.0;

    float grey = (texel.r + texel.g + texel.b) / 3.0;
    vec4 color = vec4(ink.rgb, 1.0);
    if (alpha_gate < 0.0)
        color.rgb = back_color.rgb;
    else if (isGate(lightCoverageGate))
        color.a = grey * (input_vector.y - 0.5);
    else if (isGate(darkCoverageGate))
        color.a = (1.0 - grey) * (input_vector.y - 0.5);
    else if (!isGate(plane))
        discard;
    color.a = min(color.a, 1.0) * object_alpha;
    return color;
}
