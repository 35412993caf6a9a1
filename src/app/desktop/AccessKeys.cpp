/*
 * Gives the captions of one menu their "&" markers in three passes that share one set of taken
 * upper-case letters. Designed captions choose first, then added captions that ask for a letter
 * are granted or refused it, and last the added captions still without one pick from what is left.
 * The order of the passes is what protects the designed letters. The other functions read the same
 * "&" and "&&" notation to carry a key over to a new caption or to strip the markers for display.
 */
#include "desktop/AccessKeys.h"

#include <set>
#include <vector>

namespace quenra {

namespace {

// Marks the first letter of the caption not yet taken, and takes it.
QString MarkFirstFreeLetter(const QString& caption, std::set<char16_t>& taken) {
    QString out = caption;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar ch = caption.at(i);
        if (ch == u'&') {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        // Only ASCII letters qualify, so Thai letters, digits and punctuation are passed over.
        if (ch.unicode() >= 0x80 || !ch.isLetter()) continue;
        const char16_t key = ch.toUpper().unicode();
        if (taken.contains(key)) continue;
        taken.insert(key);
        out.insert(i, u'&');
        break;
    }
    return out;
}

// The letter an added caption asks for with its own "&", or 0.
char16_t AskedKey(const QString& caption) {
    // Stopping one short leaves a trailing "&" without a letter to ask for.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&') continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper().unicode();
    }
    return 0;
}

// The caption without its asked-for marker ("&&" kept).
QString WithoutAskedKey(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size() && caption.at(i + 1) != u'&') continue;
        out.push_back(caption.at(i));
        // Copies the pair whole. Otherwise the next turn would take its second half for a marker,
        // and "&&A" would come out as "&A".
        if (caption.at(i) == u'&') out.push_back(caption.at(++i));
    }
    return out;
}

}  // namespace

QStringList AssignAccessKeys(const QStringList& captions) {
    return AssignAccessKeys(captions, QList<bool>(captions.size(), false));
}

QStringList AssignAccessKeys(const QStringList& captions, const QList<bool>& added) {
    std::set<char16_t> taken;
    QStringList result = captions;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // An index beyond the end of `added` counts as designed.
        if (!added.value(i, false)) result[i] = MarkFirstFreeLetter(captions.at(i), taken);
    }
    // Added items that keep the letter they had before later additions came: theirs while no
    // designed item has it.
    std::vector<bool> done(std::size_t(captions.size()), false);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (!added.value(i, false)) continue;
        const char16_t asked = AskedKey(captions.at(i));
        if (asked == 0) continue;
        // Among added items asking for the same letter the earliest wins. If a designed "File"
        // holds F, an added "&Find" loses its marker here and becomes "F&ind" in the last pass.
        if (!taken.contains(asked)) {
            taken.insert(asked);
            done[std::size_t(i)] = true;
        } else {
            result[i] = WithoutAskedKey(captions.at(i));
        }
    }
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // Reads `result`, not `captions`, since a refused marker has been removed only there;
        // `done` keeps a granted caption from getting a second one.
        if (added.value(i, false) && !done[std::size_t(i)])
            result[i] = MarkFirstFreeLetter(result.at(i), taken);
    }
    return result;
}

QString KeepAccessKey(const QString& oldCaption, const QString& newCaption) {
    // Stays null when the old caption has no marker, and the new one is then returned as it came.
    QChar key;
    for (qsizetype i = 0; i + 1 < oldCaption.size(); ++i) {
        if (oldCaption.at(i) != u'&') continue;
        if (oldCaption.at(i + 1) != u'&') {
            key = oldCaption.at(i + 1).toUpper();
            break;
        }
        ++i;
    }
    QString out = newCaption;
    if (key.isNull()) return out;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i) == u'&') {
            ++i;
            continue;
        }
        // Case is ignored: "Pa&use" followed by "Resume" gives "Res&ume".
        if (out.at(i).toUpper() == key) {
            out.insert(i, u'&');
            break;
        }
    }
    return out;
}

QString VisibleCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            // A pair yields one "&", a single marker yields just its letter: "Save && &Exit" reads
            // "Save & Exit".
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&') out.push_back(u'&');
            ++i;
            if (i < caption.size() && caption.at(i) != u'&') out.push_back(caption.at(i));
            continue;
        }
        out.push_back(caption.at(i));
    }
    return out;
}

}  // namespace quenra
