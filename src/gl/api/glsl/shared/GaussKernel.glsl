// The weights of the centre texel and of those one, two and three away.
const float gaussKernel[4] = float[4](0.25259, 0.209081, 0.118569, 0.046054);
