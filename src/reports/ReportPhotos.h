#pragma once

#include <QImage>
#include <QSize>

class TakePhoto;

// The pictures of takes as the reports draw them. While a scope is open, every report that asks
// for the same photo of the same production is given the one decoded image: a page that shows a
// take's picture again (a take on two rolls, a page drawn twice) embeds it once in its PDF, and
// the reports of one wrap decode each picture once. When the last scope closes the pictures go.
// Outside any scope a picture is decoded for each asking.
class ReportPhotos
{
public:
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    struct Picture {
        QImage image;         // null when the photo has no picture or it does not decode
        bool decoded = false; // whether this asking decoded it
    };

    // The photo's stored picture.
    static Picture picture(const TakePhoto& photo);

    // How many bytes of decoded pictures the open scopes may hold: past it the longest unasked
    // go first (they decode again when asked for).
    static void setBudget(qint64 bytes);
    static qint64 heldBytes();
};
