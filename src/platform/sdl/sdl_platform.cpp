// The SDL2 backend lands here.
namespace molvex {}
