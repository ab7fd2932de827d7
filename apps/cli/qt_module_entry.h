#pragma once

#include <string>

#include "draw_options.h"
#include "picture.h"

// The entry of the module that writes PNG and PDF pictures through Qt. The tool loads it only
// when such a picture is asked for, so that every other command starts without Qt.
//
// Draws the content into the picture that options names; false, with a one-line reason in
// error, when it cannot be written.
#define MOLSTRUCT_CLI_QT_ENTRY "molstruct_cli_write_qt_picture"
extern "C" {
using MolstructCliWriteQtPicture = bool(molstruct::PictureContent* content,
                                        const molstruct::cli::DrawOptions* options,
                                        std::string* error);
}
