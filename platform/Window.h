// The program's own top-level windows.
#pragma once

enum class Window { Main, Help, Copies };
