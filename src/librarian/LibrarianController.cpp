#include "librarian/LibrarianController.h"

LibrarianController::LibrarianController ()
{
}

LibrarianController::~LibrarianController() = default;
