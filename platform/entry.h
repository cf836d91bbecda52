#pragma once
// The program's start, which the application defines. Each backend calls it from the process
// entry its system expects (main on Linux, wWinMain for a Windows GUI program) and returns its
// result as the exit code.
namespace platform {

int programMain();

}  // namespace platform
