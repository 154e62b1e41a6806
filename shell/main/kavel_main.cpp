// kavel_main.cpp: the process entry of kavel.
#include "shell/exitrc.h"

int main()
{
  shell::EXITRC(0);
}
