#include "host.h"

int main(int argc, char** argv) { return catchfall::RunHost(argc, argv); }
