// kavel_main.cpp: the process entry of kavel. Standard input, output and error that the process
// was started without are opened on /dev/null first, before any file; then the arguments are
// joined into the command line that the windowed entry receives, and WinMain runs the program;
// the process ends there.
#include "shell/driver/appmain.h"

#include <string>

#include "platform/recio.h"

int main(int argc, char** argv)
{
  // Without /dev/null the run goes on as it would have: there is nowhere to say so.
  platform::open_standard_descriptors();
  const std::string cmdline = shell::command_line_from_args(argc, argv);
  shell::WinMain(cmdline.c_str());
}
