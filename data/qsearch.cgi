#!/usr/bin/perl
# Searches the chapter pages of a Qur'an web site written by Vellora's HTML
# export. Run by a web server's CGI from its cgi-bin folder; the index page's
# form posts "search", "dir" (the pages' folder below the web root),
# "strType" (the chapter pages' name stem) and "nfiles" (one more than the
# number of chapter pages).
use strict;
use warnings;

# The form's fields: from the query string, else from the request body.
my $data = $ENV{QUERY_STRING} // '';
if ($data eq '' && ($ENV{CONTENT_LENGTH} // 0) > 0) {
    read(STDIN, $data, $ENV{CONTENT_LENGTH});
}
my %field;
for my $pair (split /&/, $data) {
    my ($name, $value) = split /=/, $pair, 2;
    next unless defined $name;
    $value //= '';
    $value =~ tr/+/ /;
    $value =~ s/%([0-9A-Fa-f]{2})/chr(hex($1))/ge;
    $value =~ s/<[^>]*>//g;   # markup removed
    $value =~ s/[<>]//g;
    $field{$name} = $value;
}

my $search = $field{search} // '';
my $dir = $field{dir} // '';
my $stem = $field{strType} // '';
my $files = $field{nfiles} // 0;

# Only folder names below the web root, and a plain name stem: a field can
# never lead the script to another file.
my @parts = split m{/}, $dir, -1;
my $dirOk = $dir ne '' && !grep { $_ eq '' || $_ eq '.' || $_ eq '..' || /[\\:]/ } @parts;
my $formOk = $dirOk && $stem =~ /\A[A-Za-z0-9_-]+\z/ && $files =~ /\A[0-9]{1,4}\z/;
my $prefix = "../$dir/$stem";

# Whether the pages are UTF-8, as their head says (the export writes UTF-8
# pages for a UTF-8 translation and ISO-8859-1 ones for the others).
sub PagesAreUtf8 {
    my ($page) = @_;
    open(my $in, '<', $page) or return 0;
    my $utf8 = 0;
    while (my $line = <$in>) {
        if ($line =~ /charset=utf-8/i) {
            $utf8 = 1;
            last;
        }
        last if $line =~ m{</head>}i;
    }
    close $in;
    return $utf8;
}

# The lines it quotes are the pages' own bytes, so the answer names the
# pages' character set: one of two fixed names, never a field of the form.
my $utf8 = $formOk && PagesAreUtf8("${prefix}1.html");
print "Content-Type: text/html; charset=" . ($utf8 ? 'utf-8' : 'iso-8859-1') . "\n\n";

my $shown = $search;
$shown =~ s/"/&quot;/g;
print "<font face=Verdana, Ariel, Helvetica size=2>\n";
print "<h4><center>Searching for: \"$shown\"</center></h4><br>\n";
if (!$formOk) {
    print "Can not search: the form's folder or page names are not valid.<br>\n";
    print "</body></html>\n";
    exit 0;
}

# UTF-8 text compared as the reader's Match nearest compares it: letter case,
# the Arabic vowel and recitation marks, the tatweel and the alef forms
# ignored, so that a word typed without marks finds the exact text.
sub Nearest {
    my ($text) = @_;
    $text =~ tr/A-Z/a-z/;
    $text =~ s/[\x{0640}\x{064B}-\x{065F}\x{0670}\x{06D6}-\x{06ED}\x{08F0}-\x{08F2}]//g;
    $text =~ tr/\x{0622}\x{0623}\x{0625}\x{0671}/\x{0627}/;
    return $text;
}

# What a line is compared as, and the search text in the same form: in a
# UTF-8 site both decoded (a text that is no UTF-8 finds nothing), words
# starting after any character that is no letter; else the bytes, words
# starting after anything but an ASCII letter or digit.
my $wanted = $search;
if ($utf8) {
    $wanted = utf8::decode($wanted) ? Nearest($wanted) : '';
} else {
    $wanted =~ tr/A-Z/a-z/;
}
sub Holds {
    my ($line) = @_;
    return 0 if $wanted eq '';
    if ($utf8) {
        my $text = $line;
        return 0 unless utf8::decode($text);
        return Nearest($text) =~ /(?<!\w)\Q$wanted\E/;
    }
    my $lower = $line;
    $lower =~ tr/A-Z/a-z/;
    return $lower =~ /(?<![a-z0-9_])\Q$wanted\E/;
}

my $start = '<!-------SEARCH_ENGINE_START // -------->';
my $end = '<!-------SEARCH_ENGINE_END // -------->';
for my $s (1 .. $files - 1) {
    my $page = "$prefix$s.html";
    my $in;
    unless (open($in, '<', $page)) {
        print "Can not open File: $page<br>\n";
        next;
    }
    my $inside = 0;
    my $hits = 0;
    while (my $line = <$in>) {
        chop $line;
        $line =~ s/\r\z//;
        $line =~ s/\A\s+//;
        if (!$inside) {
            $inside = 1 if index($line, $start) >= 0;
            next;
        }
        last if index($line, $end) >= 0;
        next unless Holds($line);
        $hits++;
        print "<hr><a href=$prefix$s.html>Chapter: $s</a><br>\n" if $hits == 1;
        print "$hits. case: - $line<br>\n";
    }
    close $in;
}
print "</body></html>\n";
