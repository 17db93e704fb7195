/* block */
#define A (1) // line
#define B A + 2L
#define C -A * 3 / 2
#define H 0x1fU
// Z is 6; P is 31, since 0x1f already contains 1 << 2.
enum Colour { X, Y = 5, Z, P = 0x1f | 1 << 2, };
enumerate { Q };
#define D 4294967295
