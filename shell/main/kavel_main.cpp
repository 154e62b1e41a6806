// kavel_main.cpp: the process entry of kavel. The arguments are joined into the command line
// that the windowed entry receives, and WinMain runs the program; the process ends there.
#include "shell/driver/appmain.h"

#include <string>

int main(int argc, char** argv)
{
  const std::string cmdline = shell::command_line_from_args(argc, argv);
  shell::WinMain(cmdline.c_str());
}
