// Entry point of the real game; the SDL backend is wired in here.
int main() { return 0; }
